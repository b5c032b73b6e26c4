#pragma once

#include <QDialog>

class QWidget;

// The About box "O Velmora": created at start and kept until the end, so the picture that a
// double click on the title shows stays shown at every later showing.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* owner);

    void Label1DblClick();
    QWidget* picturePanel() const { return m_picturePanel; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_picturePanel;
};
