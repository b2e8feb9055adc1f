#include "store/dateforminference.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
/** Whether a form writes letters: names of months or days, or words of its own. */
bool needsLetters(const DateForm& form)
{
    static const QRegularExpression letters(QStringLiteral("MMM|ddd|[^dMy\\W]|'"));
    return form.format().contains(letters);
}

/** Enough dates to tell how a folder spells them; the rest only cost time. */
constexpr int spellingSample = 64;

/** The date texts whose readings are kept: a folder's dates of many years. */
constexpr qsizetype readingsKept = 10000;

/** The distinct short forms of every locale Qt knows, each as the best known locale that has it writes it: the
    two main English ones, the other English ones, each language's main locale, then the rest. Only forms whose dates
   read back. Made once: the locales do not change while Tocsin runs. */
const QList<DateForm>& localeForms()
{
    static const QList<DateForm> forms = [] {
        const QList<QLocale> every =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QList<QLocale> locales{QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::English, QLocale::UnitedKingdom)};
        locales += QLocale::matchingLocales(QLocale::English, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale& locale : every)
            locales << QLocale(locale.language());
        locales += every;
        QList<DateForm> distinct;
        QStringList seen;
        for (const QLocale& locale : locales) {
            const DateForm form = DateForm::ofLocale(locale);
            // Digits and separators make a form; month and weekday names belong to their language.
            const QString key = form.format() + QLatin1Char('|') + locale.zeroDigit() +
                                (needsLetters(form) ? QLatin1Char('|') + locale.name() : QString());
            if (seen.contains(key))
                continue;
            seen << key;
            if (form.readsBack())
                distinct << form;
        }
        return distinct;
    }();
    return forms;
}

bool hasLetters(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

using Shape = DateFormInference::Shape;

Shape shapeOfText(const QString& text)
{
    Shape shape;
    int digits = 0;
    const QList<uint> points = text.trimmed().toUcs4();
    for (const uint c : points) {
        if (QChar::isDigit(c)) {
            ++digits;
            continue;
        }
        if (digits > 0)
            shape.numbers.append({digits, digits});
        digits = 0;
        shape.between += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    if (digits > 0)
        shape.numbers.append({digits, digits});
    return shape;
}

/** As the quick reader of a form of digits takes them: four digits for the year, two for a doubled letter, one
    or two for a single one. */
Shape shapeOfForm(const QString& format)
{
    Shape shape;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('y'))
            shape.numbers.append({4, 4});
        else if (c == QLatin1Char('d') || c == QLatin1Char('M'))
            shape.numbers.append({int(run), 2});
        else
            shape.between += QString(run, c);
        i += run;
    }
    return shape;
}

bool fits(const Shape& text, const Shape& form)
{
    if (text.between != form.between || text.numbers.size() != form.numbers.size())
        return false;
    for (qsizetype i = 0; i < text.numbers.size(); ++i) {
        const int digits = text.numbers.at(i).first;
        if (digits < form.numbers.at(i).first || digits > form.numbers.at(i).second)
            return false;
    }
    return true;
}
} // namespace

DateFormInference::DateFormInference(const DateForm& present)
{
    const auto candidate = [](const DateForm& form) {
        const bool named = needsLetters(form);
        return Candidate{form, named, named ? Shape() : shapeOfForm(form.format())};
    };
    m_candidates.append(candidate(present));
    for (const DateForm& form : localeForms()) {
        if (!(form == present))
            m_candidates.append(candidate(form));
    }
}

void DateFormInference::weigh(const QString& date, const QString& daysPrior, const QString& priorDate)
{
    bool numbered = false;
    const int days = daysPrior.trimmed().toInt(&numbered);
    ++m_weighed;
    const QList<TextReading> firsts = readingsOf(date);
    const QList<TextReading> priors = readingsOf(priorDate);
    m_agreeingNow.clear();
    bool alike = true;
    // Both lists go in the order of the candidates: a form agrees where it reads both as its days prior want.
    auto prior = priors.cbegin();
    for (const TextReading& first : firsts) {
        while (prior != priors.cend() && prior->candidate < first.candidate)
            ++prior;
        if (prior == priors.cend())
            break;
        if (prior->candidate != first.candidate || (numbered && first.day.addDays(-days) != prior->day))
            continue;
        if (first.candidate == 0 && first.spelled && prior->spelled)
            ++m_presentSpelled;
        if (!m_agreeingNow.isEmpty() && m_agreeingNow.first().second != qMakePair(first.day, prior->day))
            alike = false;
        m_agreeingNow.append({first.candidate, {first.day, prior->day}});
        Candidate& candidate = m_candidates[first.candidate];
        if (++candidate.agreeing > spellingSample)
            continue;
        candidate.exact += int(candidate.form.text(first.day) == date.trimmed()) +
                           int(candidate.form.text(prior->day) == priorDate.trimmed());
    }
    // "1/2/2027" is 2 January to one form and 1 February to another: such a message tells neither.
    if (!alike)
        return;
    // The candidates go in their order, the present form first.
    const bool presentAgrees = !m_agreeingNow.isEmpty() && m_agreeingNow.first().first == 0;
    for (const auto& [index, read] : std::as_const(m_agreeingNow)) {
        Candidate& candidate = m_candidates[index];
        ++candidate.telling;
        candidate.againstPresent += int(!presentAgrees);
        // What it reads each message as: forms that read the folder alike are one answer, not two.
        candidate.readings = (candidate.readings ^ quint64(m_weighed)) * 0x100000001b3ULL ^
                             quint64(read.first.toJulianDay()) * 0x9e3779b97f4a7c15ULL ^
                             quint64(read.second.toJulianDay());
    }
}

std::optional<DateForm> DateFormInference::decided() const
{
    const Candidate& present = m_candidates.first();
    if (const Candidate* told = mostTold()) {
        // A file copied in from elsewhere must not move the many that read and spell as the present form.
        if (told != &present && told->againstPresent <= m_presentSpelled)
            return std::nullopt;
        return told->form;
    }
    // Nothing tells the forms apart ("03/04/2027" alone: 3 April or 4 March): the present form stands, unless
    // it reads no message at all, where the form that reads the folder does better than reporting every file.
    if (present.agreeing > 0)
        return std::nullopt;
    const Candidate* best = nullptr;
    for (const Candidate& candidate : m_candidates) {
        if (candidate.agreeing > 0 && (!best || candidate.agreeing > best->agreeing ||
                                       (candidate.agreeing == best->agreeing && candidate.exact > best->exact)))
            best = &candidate;
    }
    return best ? std::optional<DateForm>(best->form) : std::nullopt;
}

const DateFormInference::Candidate* DateFormInference::mostTold() const
{
    const auto byTelling = [](const Candidate& a, const Candidate& b) { return a.telling < b.telling; };
    const Candidate& top = *std::max_element(m_candidates.cbegin(), m_candidates.cend(), byTelling);
    if (top.telling == 0)
        return nullptr;
    const Candidate* best = nullptr;
    for (const Candidate& candidate : m_candidates) {
        if (candidate.telling != top.telling)
            continue;
        // Forms that the messages tell as often, each by other messages, leave the folder undecided.
        if (candidate.readings != top.readings)
            return nullptr;
        // The present form is kept wherever it does as well as any; among others the files' own spelling decides.
        if (!best || (best != &m_candidates.first() && candidate.exact > best->exact))
            best = &candidate;
    }
    return best;
}

bool DateFormInference::readByAnother(const QString& text)
{
    // The present form comes first.
    const QList<TextReading> readings = readingsOf(text);
    if (std::none_of(readings.cbegin(), readings.cend(),
                     [](const TextReading& reading) { return reading.candidate > 0; }))
        return false;
    // A text that the present form writes as it stands, and that every other form reads as the same day, shows
    // alike whatever the folder decides: many locales share a form, so that is most texts of a folder.
    const TextReading& present = readings.first();
    if (present.candidate != 0 || m_candidates.first().form.text(present.day) != text)
        return true;
    return std::any_of(readings.cbegin(), readings.cend(),
                       [&present](const TextReading& reading) { return reading.day != present.day; });
}

QList<DateFormInference::TextReading> DateFormInference::readingsOf(const QString& text)
{
    if (const auto known = m_textReadings.constFind(text); known != m_textReadings.cend())
        return *known;
    const bool lettered = hasLetters(text);
    const Shape shape = lettered ? Shape() : shapeOfText(text);
    QList<TextReading> readings;
    for (qsizetype i = 0; i < m_candidates.size(); ++i) {
        const Candidate& candidate = m_candidates.at(i);
        // A form of names reads no date of digits alone, and a form of digits no date with words.
        if (candidate.named != lettered || (!lettered && !fits(shape, candidate.shape)))
            continue;
        if (const auto day = candidate.form.read(text))
            readings.append({i, *day, i == 0 && candidate.form.text(*day) == text.trimmed()});
    }
    if (m_textReadings.size() >= readingsKept)
        m_textReadings.clear();
    m_textReadings.insert(text, readings);
    return readings;
}
