#include "app/tabdialog.h"

#include "app/startup.h"
#include "firmware/firmwareupdatetab.h"
#include "ui/maintab.h"
#include "ui/tababout.h"

#include <QTabWidget>
#include <QVBoxLayout>

TabDialog::TabDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Kesh Driver 4.0 build - ") + buildDate());
    tabWidget = new QTabWidget;
    mainTab = new MainTab;
    tabWidget->addTab(mainTab, tr("FC"));
    tabWidget->addTab(new FirmwareUpdateTab, tr("Update"));
    tabWidget->addTab(new TabAbout, tr("About"));
    auto *layout = new QVBoxLayout;
    layout->addWidget(tabWidget);
    setLayout(layout);
}

// Closing through the title bar also ends here (QDialog::closeEvent rejects).
void TabDialog::reject()
{
    if (mainTab->finishRunBeforeClose())
        QDialog::reject();
}
