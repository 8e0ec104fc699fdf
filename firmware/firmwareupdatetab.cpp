#include "firmware/firmwareupdatetab.h"

#include "device/channel.h"
#include "device/discovery.h"
#include "firmware/updatereport.h"
#include "firmware/updatethread.h"
#include "ui/console.h"
#include "ui/questions.h"
#include "ui/runprogressbar.h"

#include <QBoxLayout>
#include <QPushButton>

#include <mutex>

namespace
{

// The identity of the dumper that an update would find; empty without one.
QByteArray dumperIdentity()
{
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    if (!find_device(current_drive_letter))
        return QByteArray();
    const char *identity = reinterpret_cast<const char *>(device_identity);
    return QByteArray(identity, int(qstrnlen(identity, 16)));
}

} // namespace

FirmwareUpdateTab::FirmwareUpdateTab(QWidget *parent) : QWidget(parent)
{
    console = new Console(this);
    console->setObjectName(QStringLiteral("console"));
    progressBar = new RunProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    button = new QPushButton(tr("Update Firmware"), this);
    button->setObjectName(QStringLiteral("updateButton"));
    buttonBox = new QVBoxLayout;
    consoleBox = new QVBoxLayout;
    progressBox = new QHBoxLayout;
    mainBox = new QVBoxLayout;
    buttonBox->addWidget(button);
    consoleBox->addWidget(console);
    progressBox->addWidget(progressBar);
    mainBox->addLayout(buttonBox);
    mainBox->addLayout(consoleBox);
    mainBox->addLayout(progressBox);
    setLayout(mainBox);

    connect(button, &QPushButton::clicked, this, &FirmwareUpdateTab::push_update);

    updater = new UpdateThread;
    connect(updater, &UpdateThread::set_progress, this, &FirmwareUpdateTab::setProgress);
    connect(updater, &UpdateThread::error, this, &FirmwareUpdateTab::print_error);
    connect(updater, &UpdateThread::log, this, &FirmwareUpdateTab::info);

    console->appendLine(tr("Press \"Update Firmware\" to update firmware."));
}

FirmwareUpdateTab::~FirmwareUpdateTab()
{
    updater->wait();
    delete updater;
}

void FirmwareUpdateTab::push_update()
{
    if (!userAgreesToUpdate()) {
        console->appendLine(tr("The firmware was left as it is."));
        console->appendLine(Console::separator);
        return;
    }
    button->setEnabled(false);
    // The last run's result may arrive while its thread is still winding down,
    // and start() does nothing on a running thread.
    updater->wait();
    updater->start(QThread::NormalPriority);
    progressBar->startRun(tr("Updating the firmware"));
    console->appendLine(updateStartEntry());
}

void FirmwareUpdateTab::info(QString text)
{
    console->appendLine(text);
}

void FirmwareUpdateTab::setEnabledButtons(bool stan)
{
    button->setEnabled(stan);
}

void FirmwareUpdateTab::setProgress(int ile, int max)
{
    progressBar->report(ile, max);
}

void FirmwareUpdateTab::print_error(int err)
{
    // Advice to use the bootloader changed nothing: it is no success.
    const bool advised = err == 1 && updater->onlyAdvised();
    if (advised)
        console->appendVerdict(0, QString(), tr(">Nothing was updated yet: follow the steps above."));
    else
        console->appendVerdict(err, updateVerdict(1), updateVerdict(0));
    progressBar->endRun(err == 1 && !advised);
    setEnabledButtons(true);
}

// Only a dumper in its bootloader has its firmware written; any other run
// just reports, so nothing is asked.
bool FirmwareUpdateTab::userAgreesToUpdate()
{
    const QByteArray identity = dumperIdentity();
    if (!isBootloaderIdentity(identity))
        return true;
    const QString installed = installedFirmwareText(identity, updater->lastSeenApplicationVersion());
    return Questions::current().confirm(this, tr("Update Firmware"), updateQuestion(installed));
}
