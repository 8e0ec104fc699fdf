#pragma once
// The one table the benchmarks print, in Markdown so that it goes into the
// README as it stands.
#include <QString>
#include <QStringList>

#include <vector>

class BenchTable
{
  public:
    void addRow(const QString &figure, const QString &measured, const QString &against, const QString &ratio,
                const QString &note = {});
    void addNote(const QString &note);
    QString text(const QString &title) const;

  private:
    std::vector<QStringList> rows_;
    QStringList notes_;
};
