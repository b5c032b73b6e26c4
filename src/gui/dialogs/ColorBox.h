#pragma once

#include <QComboBox>
#include <cstdint>

// A colour picker over Windows colour numbers: a custom entry, the sixteen standard colours, the
// extended colours and the system colours, each by its Czech name with a swatch. Picking the
// custom entry asks for any colour.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    int32_t selected() const;
    // Selects the entry of color; a colour not in the list becomes the custom entry.
    void select(int32_t color);

    // Asks for the custom colour; replaceable so tests need no colour dialog. Returns false when
    // the user cancels.
    std::function<bool(int32_t& color)> chooseCustom;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setCustom(int32_t color);
    void entryActivated(int index);

    int m_previous = 0;
};
