#include "platform/readabletext.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QtMath>

namespace {
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

/** In whole steps of eight bits, as the screen shows it: a shade that reads must still read once drawn. */
QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

/** Follows the theme for one widget's text: a palette change recomputes the colour from the new background. */
class TextKeeper final : public QObject
{
public:
    TextKeeper(QWidget& widget, QPalette::ColorRole text, QPalette::ColorRole background)
        : QObject(&widget), m_widget(widget), m_text(text), m_background(background)
    {
        widget.installEventFilter(this);
    }
    bool keeps(QPalette::ColorRole text) const { return m_text == text; }
    void want(std::optional<QColor> wanted)
    {
        m_wanted = wanted;
        apply();
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            apply();
        return false;
    }

private:
    /** The theme's own text colour: what the widget would show had it no colour of its own. */
    QColor themeText() const
    {
        const QWidget* parent = m_widget.parentWidget();
        return (parent ? parent->palette() : QApplication::palette(&m_widget)).color(m_text);
    }
    void apply()
    {
        QPalette palette = m_widget.palette();
        const QColor colour = ReadableText::on(palette.color(m_background), m_wanted.value_or(themeText()));
        // Setting the palette sends another change; one that changes nothing ends there.
        if (palette.color(QPalette::Active, m_text) == colour && palette.isBrushSet(QPalette::Active, m_text))
            return;
        palette.setColor(m_text, colour);
        m_widget.setPalette(palette);
    }

    QWidget& m_widget;
    const QPalette::ColorRole m_text;
    const QPalette::ColorRole m_background;
    std::optional<QColor> m_wanted;
};
} // namespace

double ReadableText::contrast(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (qMax(first, second) + 0.05) / (qMin(first, second) + 0.05);
}

QColor ReadableText::on(const QColor& background, const QColor& wanted)
{
    if (contrast(wanted, background) >= minimumContrast)
        return wanted;
    // Towards whichever end stands further from the background; one of the two always reads, if
    // not always clearly.
    const QColor end =
        contrast(Qt::white, background) >= contrast(Qt::black, background) ? QColor(Qt::white) : QColor(Qt::black);
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 16; ++step) {
        const double middle = (low + high) / 2;
        (contrast(mixed(wanted, end, middle), background) >= shadedContrast ? high : low) = middle;
    }
    return mixed(wanted, end, high);
}

void ReadableText::keep(QWidget& widget, QPalette::ColorRole text, QPalette::ColorRole background,
                        std::optional<QColor> wanted)
{
    for (QObject* child : widget.children())
        if (auto* keeper = dynamic_cast<TextKeeper*>(child); keeper && keeper->keeps(text))
            return keeper->want(wanted);
    (new TextKeeper(widget, text, background))->want(wanted);
}
