#include "app/tabdialog.h"

#include "app/startup.h"

#include <QTabWidget>
#include <QVBoxLayout>

TabDialog::TabDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Kesh Driver 4.0 build - ") + buildDate());
    tabWidget = new QTabWidget;
    tabWidget->addTab(new QWidget, tr("FC"));
    tabWidget->addTab(new QWidget, tr("Update"));
    tabWidget->addTab(new QWidget, tr("About"));
    auto *layout = new QVBoxLayout;
    layout->addWidget(tabWidget);
    setLayout(layout);
}
