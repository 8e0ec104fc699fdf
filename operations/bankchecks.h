#pragma once
// How each 1 KiB block of a dump's PRG and CHR came to be trusted, so that a
// picture of the dump can show a bad bank at a glance.
#include <QMetaType>

#include <cstdint>
#include <vector>

struct BankChecks {
    static constexpr int kBlockSize = 1024;

    enum State : uint8_t {
        Unchecked,   // read, but nothing vouches for it
        KnownDump,   // the whole dump matches a known one
        ReadsAgree,  // two reads gave the same bytes
        NeverAgreed, // no two reads gave the same bytes
    };

    std::vector<State> prg;
    std::vector<State> chr;

    bool empty() const { return prg.empty() && chr.empty(); }
    static BankChecks uniform(int prgSize, int chrSize, State state);
    // agreed: one flag per block, the PRG's blocks first.
    static BankChecks fromAgreement(const std::vector<bool> &agreed, int prgSize, int chrSize);
};

Q_DECLARE_METATYPE(BankChecks)
