#include "ui/bankstrip.h"

#include <QPainter>

namespace
{
constexpr int kRowHeight = 14;
constexpr int kLabelWidth = 40;
} // namespace

BankStrip::BankStrip(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BankStrip::setChecks(const BankChecks &checks)
{
    shown = checks;
    update();
}

QColor BankStrip::colour(BankChecks::State state)
{
    switch (state) {
    case BankChecks::KnownDump:
        return QColor(0, 120, 60);
    case BankChecks::ReadsAgree:
        return QColor(90, 170, 230);
    case BankChecks::NeverAgreed:
        return QColor(210, 30, 30);
    case BankChecks::Unchecked:
        break;
    }
    return QColor(150, 150, 150);
}

QString BankStrip::meaning(BankChecks::State state)
{
    switch (state) {
    case BankChecks::KnownDump:
        return tr("matches a known dump");
    case BankChecks::ReadsAgree:
        return tr("two reads agree");
    case BankChecks::NeverAgreed:
        return tr("no two reads agreed");
    case BankChecks::Unchecked:
        break;
    }
    return tr("not verified");
}

QSize BankStrip::sizeHint() const
{
    return QSize(400, 2 * kRowHeight + 6);
}

void BankStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int width = this->width() - kLabelWidth;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, kLabelWidth, kRowHeight), Qt::AlignVCenter, QStringLiteral("PRG"));
    painter.drawText(QRect(0, kRowHeight + 4, kLabelWidth, kRowHeight), Qt::AlignVCenter,
                     QStringLiteral("CHR"));
    paintRow(painter, shown.prg, QRect(kLabelWidth, 0, width, kRowHeight));
    paintRow(painter, shown.chr, QRect(kLabelWidth, kRowHeight + 4, width, kRowHeight));
}

void BankStrip::paintRow(QPainter &painter, const std::vector<BankChecks::State> &blocks,
                         const QRect &row) const
{
    const int count = int(blocks.size());
    for (int i = 0; i < count; ++i) {
        const int left = row.left() + row.width() * i / count;
        const int right = row.left() + row.width() * (i + 1) / count;
        painter.fillRect(QRect(left, row.top(), std::max(1, right - left), row.height()),
                         colour(blocks[size_t(i)]));
    }
}
