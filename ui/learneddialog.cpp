#include "ui/learneddialog.h"

#include "ui/learnedcartridges.h"
#include "ui/questions.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

QString fingerprintText(uint32_t fingerprint)
{
    return QStringLiteral("%1").arg(fingerprint, 8, 16, QLatin1Char('0'));
}

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

LearnedDialog::LearnedDialog(LearnedCartridges &learned, QWidget *parent) : QDialog(parent), learned(learned)
{
    setObjectName(QStringLiteral("learnedDialog"));
    setWindowTitle(tr("Learned cartridges"));
    table = new QTableWidget(0, 5, this);
    table->setObjectName(QStringLiteral("learnedTable"));
    table->setHorizontalHeaderLabels({tr("Fingerprint"), tr("Mapper"), tr("PRG"), tr("CHR"), tr("Title")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("learnedStatus"));
    status->setWordWrap(true);
    forgetButton = new QPushButton(tr("Forget"), this);
    forgetButton->setObjectName(QStringLiteral("forgetButton"));
    forgetAllButton = new QPushButton(tr("Forget all"), this);
    forgetAllButton->setObjectName(QStringLiteral("forgetAllButton"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(forgetButton, QDialogButtonBox::ActionRole);
    buttons->addButton(forgetAllButton, QDialogButtonBox::ActionRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(status);
    layout->addWidget(buttons);
    resize(640, 320);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(forgetButton, &QPushButton::clicked, this, &LearnedDialog::forgetSelected);
    connect(forgetAllButton, &QPushButton::clicked, this, &LearnedDialog::forgetEverything);
    connect(table, &QTableWidget::itemSelectionChanged, this, &LearnedDialog::updateButtons);
    reload();
}

void LearnedDialog::reload()
{
    const std::vector<LearnedEntry> entries = learned.entries();
    table->clearSelection();
    table->setRowCount(int(entries.size()));
    for (int row = 0; row < int(entries.size()); ++row) {
        const LearnedEntry &entry = entries[size_t(row)];
        auto *first = cell(fingerprintText(entry.fingerprint));
        first->setData(Qt::UserRole, entry.fingerprint);
        table->setItem(row, 0, first);
        table->setItem(row, 1, cell(QString::number(entry.mapper)));
        table->setItem(row, 2, cell(tr("%1 KB").arg(entry.prgSize / 1024)));
        table->setItem(row, 3, cell(entry.chrSize ? tr("%1 KB").arg(entry.chrSize / 1024) : tr("CHR RAM")));
        table->setItem(row, 4, cell(entry.title));
    }
    table->resizeColumnsToContents();
    if (entries.empty())
        status->setText(tr("No cartridges were learned."));
    updateButtons();
}

void LearnedDialog::updateButtons()
{
    forgetButton->setEnabled(!table->selectedItems().isEmpty());
    forgetAllButton->setEnabled(table->rowCount() > 0);
}

void LearnedDialog::forgetSelected()
{
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    const uint32_t fingerprint = table->item(row, 0)->data(Qt::UserRole).toUInt();
    const QString title = table->item(row, 4)->text();
    if (!Questions::current().confirm(
            this, tr("Forget a learned cartridge"),
            tr("Forget the learned cartridge %1 (fingerprint %2)? Info will no longer name it.")
                .arg(title, fingerprintText(fingerprint))))
        return;
    QString reason;
    reportForgotten(learned.forget(fingerprint, reason), reason);
}

void LearnedDialog::forgetEverything()
{
    if (!Questions::current().confirm(
            this, tr("Forget all learned cartridges"),
            tr("Forget all %1 learned cartridges? Info will no longer name them.").arg(table->rowCount())))
        return;
    QString reason;
    reportForgotten(learned.forgetAll(reason), reason);
}

void LearnedDialog::reportForgotten(int count, const QString &reason)
{
    if (count < 0) {
        status->setText(
            tr("The learned table could not be written, so nothing was forgotten: %1").arg(reason));
        return;
    }
    reload();
    status->setText(tr("%1 learned records were forgotten.").arg(count));
}
