#include "bench/benchtable.h"

void BenchTable::addRow(const QString &figure, const QString &measured, const QString &against,
                        const QString &ratio, const QString &note)
{
    rows_.push_back({figure, measured, against, ratio, note});
}

void BenchTable::addNote(const QString &note)
{
    notes_ << note;
}

QString BenchTable::text(const QString &title) const
{
    QString out =
        title + QStringLiteral("\n\n| Figure | Measured | Against | Ratio | Note |\n|---|---|---|---|---|\n");
    for (const QStringList &row : rows_)
        out += QStringLiteral("| ") + row.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    if (!notes_.isEmpty())
        out += QLatin1Char('\n');
    for (const QString &note : notes_)
        out += note + QLatin1Char('\n');
    return out;
}
