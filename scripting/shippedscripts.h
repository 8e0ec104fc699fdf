#pragma once
// The mapper scripts the program ships, known by their SHA-256 digests made at
// build time. They are tested with the program, so a pass whose prelude and
// script are both among them runs in this process; a script a user wrote or
// changed in any byte runs in a script child.
#include <QByteArray>
#include <QString>

class ShippedScripts
{
  public:
    static constexpr int kDigestChars = 64;

    // The texts one pass compiles, read once, so that what runs is what was checked.
    struct Texts {
        QString preludePath;
        QByteArray prelude;
        QByteArray script;
    };

    // True when text is byte for byte one of the shipped scripts.
    static bool holds(const QByteArray &text);
    // True, with the texts, when the script at scriptPath and the prelude it
    // gets are both shipped ones.
    static bool read(const QString &scriptPath, Texts &texts);

  private:
    static const char kDigests[][kDigestChars + 1];
    static const int kCount;
};
