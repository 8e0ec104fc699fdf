/*
 * Builds a base name for a file from a title, falling back on mapper and sizes when cleaning
 * leaves nothing of it. The cleaning steps depend on their order: replace, collapse blanks, cut,
 * trim the ends, then test for a device name.
 */
#include "ui/suggestedname.h"

#include <QRegularExpression>

namespace
{

constexpr int kLongestName = 100;

// Windows keeps these names for devices, whatever follows the first dot.
bool isDeviceName(const QString &stem)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(stem).hasMatch();
}

} // namespace

QString safeFileName(const QString &title)
{
    QString name;
    for (const QChar c : title)
        name += (c.category() == QChar::Other_Control || QStringLiteral("<>:\"/\\|?*").contains(c))
                    ? QLatin1Char(' ')
                    : c;
    name = name.simplified();
    // A cut between the two halves of a surrogate pair would leave a broken character, so the cut
    // then falls one unit earlier, at 99.
    if (name.size() > kLongestName)
        name.truncate(name.at(kLongestName - 1).isHighSurrogate() ? kLongestName - 1 : kLongestName);
    static const QRegularExpression dotsAndBlanksAtEnds(QStringLiteral("^[. ]+|[. ]+$"));
    // Trimming follows the cut, which can itself leave a blank or dot at the end.
    name.remove(dotsAndBlanksAtEnds);
    // The underscore goes before the first dot: "con.a.b" becomes "con_.a.b", and "NUL" becomes
    // "NUL_".
    const int stemLength = name.contains(QLatin1Char('.')) ? name.indexOf(QLatin1Char('.')) : name.size();
    if (isDeviceName(name.left(stemLength)))
        name.insert(stemLength, QLatin1Char('_'));
    return name;
}

QString suggestedBaseName(const QString &title, int mapper, int prgSize, int chrSize)
{
    const QString fromTitle = safeFileName(title);
    if (!fromTitle.isEmpty())
        return fromTitle;
    QString name = QStringLiteral("mapper%1_prg%2K").arg(mapper).arg(prgSize / 1024);
    if (chrSize > 0)
        name += QStringLiteral("_chr%1K").arg(chrSize / 1024);
    return name;
}
