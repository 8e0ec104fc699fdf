#pragma once
// A strip of a dump's PRG and CHR blocks of 1 KiB, each coloured by how it
// came to be trusted, with a key to the colours.
#include "operations/bankchecks.h"

#include <QWidget>

class BankStrip : public QWidget
{
    Q_OBJECT
  public:
    explicit BankStrip(QWidget *parent = nullptr);

    void setChecks(const BankChecks &checks);
    const BankChecks &checks() const { return shown; }
    static QColor colour(BankChecks::State state);
    // What a colour means, for the key.
    static QString meaning(BankChecks::State state);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void paintRow(QPainter &painter, const std::vector<BankChecks::State> &blocks, const QRect &row) const;

    BankChecks shown;
};
