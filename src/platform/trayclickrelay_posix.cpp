#include "platform/trayclickrelay.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {
/** One mouse button pressed on a window, as the X server tells it. */
struct Press
{
    xcb_window_t window = XCB_WINDOW_NONE;
    Qt::MouseButton button = Qt::NoButton;
    xcb_timestamp_t time = 0;
    QPoint root;
};

Qt::MouseButton qtButton(uint32_t detail)
{
    switch (detail) {
    case 1:
        return Qt::LeftButton;
    case 2:
        return Qt::MiddleButton;
    case 3:
        return Qt::RightButton;
    default:
        // The wheel and the extra buttons do nothing on the icon.
        return Qt::NoButton;
    }
}

/** Whether a window keeps every other one of the program from input, as Qt blocks them. */
bool applicationModalOpen()
{
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->modality() == Qt::ApplicationModal)
            return true;
    }
    return false;
}
} // namespace

class TrayClickRelay::Filter final : public QAbstractNativeEventFilter
{
public:
    explicit Filter(const QSystemTrayIcon& icon) : m_icon(icon)
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return;
        // Qt takes the mouse through the input extension where the server has it, as most do.
        xcb_connection_t* connection = x11->connection();
        static constexpr char name[] = "XInputExtension";
        const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> extension(
            xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr),
            &std::free);
        if (extension && extension->present)
            m_inputOpcode = extension->major_opcode;
        qApp->installNativeEventFilter(this);
    }
    ~Filter() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const std::optional<Press> press = pressIn(*static_cast<const xcb_generic_event_t*>(message));
        if (!press)
            return false;
        QWidget* icon = blockedIcon(press->window);
        if (!icon)
            return false;
        deliver(*icon, *press);
        // Qt drops it on its way to the blocked window; it goes on, so that Qt's own count of the buttons holds.
        return false;
    }

private:
    /** The button press an event tells, in either of the forms Qt takes it in. */
    std::optional<Press> pressIn(const xcb_generic_event_t& event) const
    {
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_BUTTON_PRESS) {
            const auto& core = reinterpret_cast<const xcb_button_press_event_t&>(event);
            return Press{core.event, qtButton(core.detail), core.time, QPoint(core.root_x, core.root_y)};
        }
        if (type != XCB_GE_GENERIC || m_inputOpcode < 0)
            return std::nullopt;
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
        if (generic.extension != m_inputOpcode || generic.event_type != XCB_INPUT_BUTTON_PRESS)
            return std::nullopt;
        const auto& input = reinterpret_cast<const xcb_input_button_press_event_t&>(event);
        // Each press comes twice, from the pointer and from the device that made it, as Qt selects them: Qt takes
        // the pointer's, whose device is not the one it comes from. A press that a touch screen makes up comes as
        // the touch itself, which the icon does not take.
        if (input.deviceid == input.sourceid || (input.flags & XCB_INPUT_POINTER_EVENT_FLAGS_POINTER_EMULATED))
            return std::nullopt;
        return Press{input.event, qtButton(input.detail), input.time, QPoint(input.root_x >> 16, input.root_y >> 16)};
    }

    /** The icon's window, where the press is on it and Qt keeps it from the icon: nothing otherwise. */
    QWidget* blockedIcon(xcb_window_t window) const
    {
        QWidget* widget = QWidget::find(window);
        // Qt's name for the window it makes for an icon on such a tray; the main window stays out of reach.
        if (!widget || !widget->isWindow() || widget->objectName() != QLatin1String("QSystemTrayIconSys"))
            return nullptr;
        if (QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) != m_icon.geometry())
            return nullptr;
        // An open menu takes the click itself, as it does without a modal window.
        if (!applicationModalOpen() || QApplication::activePopupWidget())
            return nullptr;
        return widget;
    }

    /** The press as Qt delivers it, and the double click it makes with the one before it. */
    void deliver(QWidget& icon, const Press& press)
    {
        if (press.button == Qt::NoButton)
            return;
        const QStyleHints* hints = QGuiApplication::styleHints();
        const bool doubleClick =
            m_previous && m_previous->button == press.button &&
            press.time - m_previous->time < xcb_timestamp_t(hints->mouseDoubleClickInterval()) &&
            (press.root - m_previous->root).manhattanLength() <= 2 * hints->mouseDoubleClickDistance();
        // A third press begins the next double click.
        m_previous = doubleClick ? std::nullopt : std::optional<Press>(press);
        const QPointF global(press.root);
        const QPointF local = icon.mapFromGlobal(global);
        // Posted: the click runs from the event loop, as any other, never inside the reading of the X events.
        QCoreApplication::postEvent(&icon, new QMouseEvent(QEvent::MouseButtonPress, local, global, press.button,
                                                           press.button, Qt::NoModifier));
        if (doubleClick)
            QCoreApplication::postEvent(&icon, new QMouseEvent(QEvent::MouseButtonDblClick, local, global, press.button,
                                                               press.button, Qt::NoModifier));
    }

    const QSystemTrayIcon& m_icon;
    /** XInput's request number, by which its events come; none where the server lacks it. */
    int m_inputOpcode = -1;
    /** The press handed on last, for the double click. */
    std::optional<Press> m_previous;
};

TrayClickRelay::TrayClickRelay(const QSystemTrayIcon& icon) : m_filter(std::make_unique<Filter>(icon)) {}

TrayClickRelay::~TrayClickRelay() = default;
