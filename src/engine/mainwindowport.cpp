/*
 * Sorts descriptions without regard to letter case, then by case to settle ties. Each text is
 * checked for ASCII once; two ASCII texts are compared character by character, and a pair with any
 * other text goes to listsBefore. Both comparisons must agree on the order, or std::sort would
 * lack a consistent one.
 */
#include "mainwindowport.h"

#include <algorithm>

namespace {
/** A description with what the quick comparison needs to know of it. */
struct SortKey
{
    const QString* text;
    bool ascii;
};

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t foldedAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

/** listsBefore for two ASCII texts: QString's case-insensitive comparison folds just A to Z there. */
bool asciiListsBefore(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = foldedAscii(a.at(i).unicode()), y = foldedAscii(b.at(i).unicode());
        if (x != y)
            return x < y;
    }
    // A text that begins the other comes first: "Tea" before "teapot".
    if (a.size() != b.size())
        return a.size() < b.size();
    // Texts equal but for case: "Tea" goes before "tea", as T has the lower code.
    return a < b;
}
} // namespace

void MainWindowPort::sortForList(QStringList& descriptions)
{
    QList<SortKey> keys;
    keys.reserve(descriptions.size());
    for (const QString& description : std::as_const(descriptions))
        keys.append({&description, isAscii(description)});
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        return a.ascii && b.ascii ? asciiListsBefore(*a.text, *b.text) : listsBefore(*a.text, *b.text);
    });
    QStringList sorted;
    sorted.reserve(keys.size());
    for (const SortKey& key : std::as_const(keys))
        sorted.append(*key.text);
    // The keys point into descriptions, so it is replaced only after the texts are copied.
    descriptions = sorted;
}
