#pragma once
// Says whether an iNES image is a known release: its PRG and CHR checksums
// looked up first in the release table, then among the known cartridges.
#include "cartdb/cartridgedatabase.h"
#include "operations/userfile.h"

#include <QCoreApplication>
#include <QString>

class DumpVerifier
{
    Q_DECLARE_TR_FUNCTIONS(DumpVerifier)

  public:
    enum class Match { Release, Cartridge, None, Unreadable };

    struct Verdict {
        Match match = Match::Unreadable;
        QString line; // what to tell the user
    };

    // The PRG and CHR regions are those the image's header gives.
    static Verdict verify(const FileName &imagePath,
                          const CartridgeDatabase &database = CartridgeDatabase::builtIn());
};
