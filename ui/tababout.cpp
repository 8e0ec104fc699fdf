#include "ui/tababout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtGlobal>

#include <squirrel.h>

namespace
{

const char kDefaultMaker[] = QT_TRANSLATE_NOOP("TabAbout", "the Kesh Cartridge Dumper developers");

QLabel *linkLabel(const QString &prefix, const QUrl &target, const char *name, QWidget *parent)
{
    const QString shown = target.scheme() == QLatin1String("mailto") ? target.path()
                          : target.isLocalFile() ? QDir::toNativeSeparators(target.toLocalFile())
                                                 : target.toDisplayString();
    const QString link = QStringLiteral("<a href=\"%1\">%2</a>")
                             .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), shown.toHtmlEscaped());
    auto *label = new QLabel(prefix.toHtmlEscaped() + link, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    return label;
}

QLabel *plainLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TabAbout::TabAbout(QWidget *parent)
    : TabAbout(QStringLiteral(KESH_ABOUT_WEB), QStringLiteral(KESH_ABOUT_MAIL), parent)
{
}

TabAbout::TabAbout(const QString &webAddress, const QString &mailAddress, QWidget *parent) : QWidget(parent)
{
    mainLayout = new QVBoxLayout(this);
    groupBox = new QGroupBox(tr("Vorel Cartridge Driver/Dumper"), this);
    groupBox->setObjectName(QStringLiteral("aboutGroup"));
    groupLayout = new QVBoxLayout(groupBox);

    const QString libraries =
        tr("* %1 - embedded scripting language,\n  free software under the MIT licence.\n\n")
            .arg(QString::fromLatin1(SQUIRREL_VERSION)) +
        tr("* Qt ") + QString::fromLatin1(qVersion()) +
        tr(" - cross-platform application toolkit,\n  used under the GNU LGPL version 3.");
    groupLayout->addWidget(plainLabel(libraries, "librariesLabel", groupBox));
    productLabel = plainLabel(tr("Kesh Cartridge Dumper"), "productLabel", groupBox);
    groupLayout->addWidget(productLabel);
    groupLayout->addWidget(
        plainLabel(tr("Version %1").arg(QStringLiteral(KESH_VERSION)), "versionLabel", groupBox));
    const QUrl web = webTarget(webAddress);
    const QUrl mail = mailTarget(mailAddress);
    // The default maker is the program's own words; one set when packaging is a name.
    const QString maker = QStringLiteral(KESH_ABOUT_MAKER) == QLatin1String(kDefaultMaker)
                              ? tr(kDefaultMaker)
                              : QStringLiteral(KESH_ABOUT_MAKER);
    makerLabel = plainLabel(tr("Made by %1.").arg(maker), "makerLabel", groupBox);
    makerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    groupLayout->addWidget(makerLabel);
    const QUrl documentationTarget =
        web.isEmpty() ? QUrl::fromLocalFile(documentationPath(QCoreApplication::applicationDirPath())) : web;
    groupLayout->addWidget(
        linkLabel(tr("Documentation: "), documentationTarget, "documentationLabel", groupBox));
    webLabel = web.isEmpty() ? nullptr : linkLabel(tr("Web site: "), web, "webLabel", groupBox);
    if (webLabel)
        groupLayout->addWidget(webLabel);
    if (!mail.isEmpty())
        groupLayout->addWidget(linkLabel(tr("Email: "), mail, "mailLabel", groupBox));
    descriptionLabel = plainLabel(tr("This program and device, called set, enables to:\n"
                                     "- make game backups from owned cartridges and play them on PC,\n"
                                     "- transfer game saves between cartridge and PC,\n"
                                     "- test written by yourself games directly on console \n"
                                     "  (rewritable cartridge required).\n"),
                                  "descriptionLabel", groupBox);
    groupLayout->addWidget(descriptionLabel);

    mainLayout->addWidget(groupBox);
    // The texts keep together at the top however tall the window is.
    mainLayout->addStretch();
}

QString TabAbout::documentationPath(const QString &programDir)
{
    const QDir program(programDir);
    for (const QString &candidate : {QStringLiteral(KESH_DOC_FROM_PROGRAM), QStringLiteral("README.md"),
                                     QStringLiteral(KESH_DOC_SOURCE)}) {
        const QString path = QDir::cleanPath(program.absoluteFilePath(candidate));
        if (QFileInfo(path).isFile())
            return path;
    }
    return QStringLiteral(KESH_DOC_INSTALLED);
}

QUrl TabAbout::webTarget(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return web && !url.host().isEmpty() ? url : QUrl();
}

QUrl TabAbout::mailTarget(const QString &address)
{
    QString mailbox = address.trimmed();
    if (mailbox.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        mailbox = mailbox.mid(7);
    static const QRegularExpression plainAddress(
        QStringLiteral("^[^@\\s:/<>\"]+@[^@\\s:/<>\"]+\\.[^@\\s:/<>\"]+$"));
    if (!plainAddress.match(mailbox).hasMatch())
        return QUrl();
    return QUrl(QStringLiteral("mailto:") + mailbox);
}
