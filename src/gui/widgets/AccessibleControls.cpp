#include "widgets/AccessibleControls.h"

#include "widgets/LinkLabel.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace {

// A control that a click or Enter activates, with that as its press action.
class ActivatedControl : public QAccessibleWidget {
public:
    ActivatedControl(QWidget* widget, QAccessible::Role role, std::function<void()> activate)
        : QAccessibleWidget(widget, role), m_activate(std::move(activate))
    {
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // After the reader's call has returned, as a button's press is: the action may open a
        // modal dialog.
        if (name == pressAction())
            QTimer::singleShot(0, widget(), m_activate);
        else
            QAccessibleWidget::doAction(name);
    }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // A link's name is its text, unless it has one of its own (an image link).
        if (t == QAccessible::Name && text.isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                text = label->text();
        return text;
    }

private:
    std::function<void()> m_activate;
};

// The viewport of a text editor: it has the editor's focus as its own (the editor is its focus
// proxy), and a reader would hear two focused objects where there is one.
class ScrollAreaViewport : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        state.focusable = false;
        return state;
    }
};

// A message that a reader speaks as it shows.
class Notification : public QAccessibleWidget {
public:
    explicit Notification(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleControl(const QString& key, QObject* object)
{
    if (key == QLatin1String("Announcer"))
        return new Notification(static_cast<QWidget*>(object));
    // A decorative panel or bevel: Qt gives a plain frame the role of a window's frame, where a
    // reader would stop as at a window of its own; a panel is passed over.
    if (key == QLatin1String("QFrame"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    if (key == QLatin1String("QWidget") &&
        object->objectName() == QLatin1String("qt_scrollarea_viewport"))
        return new ScrollAreaViewport(static_cast<QWidget*>(object));
    if (key == QLatin1String("LinkLabel")) {
        auto* link = static_cast<LinkLabel*>(object);
        return new ActivatedControl(link, QAccessible::Link, [link] { emit link->clicked(); });
    }
    if (key == QLatin1String("PictureView")) {
        auto* picture = static_cast<QWidget*>(object);
        return new ActivatedControl(picture, QAccessible::Button,
                                    [picture] { QMetaObject::invokeMethod(picture, "clicked"); });
    }
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

Announcer::Announcer(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& message)
{
    hide();
    setText(message);
    show(); // a reader hears it as it shows
    QTimer::singleShot(3000, this, [this, message] {
        if (text() == message)
            hide();
    });
}
