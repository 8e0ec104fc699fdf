#include "ui/tababout.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

#include <squirrel.h>

namespace {

QString linkHtml(const QString &address)
{
    const QUrl target = TabAbout::linkTarget(address);
    const QString shown =
        target.scheme() == QLatin1String("mailto") ? target.path() : target.toDisplayString();
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), shown.toHtmlEscaped());
}

QLabel *linkLabel(const QString &prefix, const QString &address, const char *name, QWidget *parent)
{
    auto *label = new QLabel(prefix.toHtmlEscaped() + linkHtml(address), parent);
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

TabAbout::TabAbout(QWidget *parent) : QWidget(parent)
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
    makerLabel = plainLabel(tr("Made by %1.\nHelp, updates and contact: see the links below.")
                                .arg(QStringLiteral(KESH_ABOUT_MAKER)),
                            "makerLabel", groupBox);
    groupLayout->addWidget(makerLabel);
    webLabel = linkLabel(tr("Web site: "), QStringLiteral(KESH_ABOUT_WEB), "webLabel", groupBox);
    groupLayout->addWidget(webLabel);
    groupLayout->addWidget(linkLabel(tr("Email: "), QStringLiteral(KESH_ABOUT_MAIL), "mailLabel", groupBox));
    descriptionLabel = plainLabel(tr("This program and device, called set, enables to:\n"
                                     "- make game backups from owned cartridges and play them on PC,\n"
                                     "- transfer game saves between cartridge and PC,\n"
                                     "- test written by yourself games directly on console \n"
                                     "  (rewritable cartridge required).\n"),
                                  "descriptionLabel", groupBox);
    groupLayout->addWidget(descriptionLabel);

    mainLayout->addWidget(groupBox);
}

QUrl TabAbout::linkTarget(const QString &address)
{
    if (address.contains(QLatin1Char('@')) && !address.contains(QLatin1Char(':')))
        return QUrl(QStringLiteral("mailto:") + address);
    if (QDir::isAbsolutePath(address))
        return QUrl::fromLocalFile(address);
    const QUrl url(address);
    if (url.isRelative())
        return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1Char('/') + address);
    return url;
}
