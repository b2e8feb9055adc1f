#include "engine/enginewindow.h"

#include <algorithm>

namespace {
/** A description with what the quick comparison needs to know of it. */
struct SortKey
{
    const QString* text;
    /** An ASCII text with A to Z folded, as QString's case-insensitive comparison folds them; empty otherwise. */
    QByteArray folded;
    bool ascii;
};

SortKey keyOf(const QString& text)
{
    SortKey key{&text, {}, true};
    key.folded.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return {&text, {}, false};
        key.folded.append(char(c >= u'A' && c <= u'Z' ? c.unicode() + (u'a' - u'A') : c.unicode()));
    }
    return key;
}
} // namespace

void EngineWindow::sortForList(QStringList& descriptions)
{
    QList<SortKey> keys;
    keys.reserve(descriptions.size());
    for (const QString& description : std::as_const(descriptions))
        keys.append(keyOf(description));
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (!a.ascii || !b.ascii)
            return listsBefore(*a.text, *b.text);
        const int folded = a.folded.compare(b.folded);
        return folded != 0 ? folded < 0 : *a.text < *b.text;
    });
    QStringList sorted;
    sorted.reserve(keys.size());
    for (const SortKey& key : std::as_const(keys))
        sorted.append(*key.text);
    descriptions = sorted;
}
