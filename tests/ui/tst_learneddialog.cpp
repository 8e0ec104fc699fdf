// The window's view of the learned cartridges: what it lists, and that each
// forget asks first and says what came of it.
#include "tests/ui/scripteddialogs.h"
#include "ui/learnedcartridges.h"
#include "ui/learneddialog.h"
#include "ui/maintab.h"
#include "ui/settings.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>

namespace
{

// A learned table in memory; a table that cannot be written refuses every forget.
class MemoryTable : public LearnedCartridges
{
  public:
    std::vector<LearnedEntry> rows;
    QString writeError;

    std::vector<LearnedEntry> entries() const override { return rows; }
    int forget(uint32_t fingerprint, QString &reason) override
    {
        return remove([fingerprint](const LearnedEntry &e) { return e.fingerprint == fingerprint; }, reason);
    }
    int forgetAll(QString &reason) override
    {
        return remove([](const LearnedEntry &) { return true; }, reason);
    }

  private:
    template <typename Match> int remove(Match match, QString &reason)
    {
        if (!writeError.isEmpty()) {
            reason = writeError;
            return -1;
        }
        const auto kept = std::remove_if(rows.begin(), rows.end(), match);
        const int gone = int(rows.end() - kept);
        rows.erase(kept, rows.end());
        return gone;
    }
};

const std::vector<LearnedEntry> kTwo{
    {0x1a2b3c4d, 4, 262144, 262144, "Unknown cartridge, mapper 4, 256 KB + 256 KB (PRG 0badf00d)"},
    {0x0000beef, 2, 131072, 0, "Unknown cartridge, mapper 2, 128 KB + CHR RAM (PRG 12345678)"}};

QStringList rowTexts(const QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells.join('|');
    }
    return rows;
}

} // namespace

class TestLearnedDialog : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup() { Questions::install(nullptr); }
    void listsTheRecords();
    void forgetAsksFirst_data();
    void forgetAsksFirst();
    void buttonOnlyWithATable();

  private:
    MemoryTable table;
    ScriptedQuestions questions;
};

void TestLearnedDialog::init()
{
    table = MemoryTable();
    table.rows = kTwo;
    questions = ScriptedQuestions();
    Questions::install(&questions);
}

void TestLearnedDialog::listsTheRecords()
{
    LearnedDialog dialog(table);
    const auto *view = dialog.findChild<QTableWidget *>("learnedTable");
    QCOMPARE(rowTexts(view), (QStringList{"1a2b3c4d|4|256 KB|256 KB|" + kTwo[0].title,
                                          "0000beef|2|128 KB|CHR RAM|" + kTwo[1].title}));
    // Nothing chosen: only Forget all can act.
    QVERIFY(!dialog.findChild<QPushButton *>("forgetButton")->isEnabled());
    QVERIFY(dialog.findChild<QPushButton *>("forgetAllButton")->isEnabled());

    table.rows.clear();
    LearnedDialog empty(table);
    QCOMPARE(empty.findChild<QLabel *>("learnedStatus")->text(), "No cartridges were learned.");
    QVERIFY(!empty.findChild<QPushButton *>("forgetAllButton")->isEnabled());
}

// "No" changes nothing; "yes" forgets and the list follows; a table that cannot be written says why
// and keeps every record.
void TestLearnedDialog::forgetAsksFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("writeError");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("question");
    const QString one = "Forget a learned cartridge|Forget the learned cartridge " + kTwo[1].title +
                        " (fingerprint 0000beef)? Info will no longer name it.";
    const QString all =
        "Forget all learned cartridges|Forget all 2 learned cartridges? Info will no longer name them.";
    QTest::newRow("one, no") << "forgetButton" << false << "" << 2 << "" << one;
    QTest::newRow("one, yes") << "forgetButton" << true << "" << 1 << "1 learned records were forgotten."
                              << one;
    QTest::newRow("all, yes") << "forgetAllButton" << true << "" << 0 << "2 learned records were forgotten."
                              << all;
    QTest::newRow("all, table not writable")
        << "forgetAllButton" << true << "No space left on device" << 2
        << "The learned table could not be written, so nothing was forgotten: No space left on device" << all;
}

void TestLearnedDialog::forgetAsksFirst()
{
    QFETCH(QString, button);
    QFETCH(bool, yes);
    QFETCH(QString, writeError);
    QFETCH(int, left);
    QFETCH(QString, status);
    QFETCH(QString, question);
    table.writeError = writeError;
    LearnedDialog dialog(table);
    auto *view = dialog.findChild<QTableWidget *>("learnedTable");
    view->selectRow(1);
    QVERIFY(dialog.findChild<QPushButton *>("forgetButton")->isEnabled());
    questions.answers << yes;
    QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(questions.asked, QStringList{question});
    QCOMPARE(int(table.rows.size()), left);
    QCOMPARE(view->rowCount(), left);
    QCOMPARE(dialog.findChild<QLabel *>("learnedStatus")->text(), status);
    if (left == 1)
        QCOMPARE(table.rows.front().fingerprint, kTwo[0].fingerprint);
}

// The settings panel offers the user's learned cartridges, and opens the table it is given.
void TestLearnedDialog::buttonOnlyWithATable()
{
    MainTab tab;
    auto *button = tab.findChild<QPushButton *>("learnedButton");
    QVERIFY(button && !button->isHidden());
    tab.setLearnedCartridges(nullptr);
    QVERIFY(button->isHidden());
    tab.setLearnedCartridges(&table);
    QVERIFY(!button->isHidden());
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<LearnedDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QTableWidget *>("learnedTable")->rowCount(), 2);
        dialog->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

QTEST_MAIN(TestLearnedDialog)
#include "tst_learneddialog.moc"
