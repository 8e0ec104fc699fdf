#include "operations/bankchecks.h"

namespace
{

size_t blocksOf(int size)
{
    return size > 0 ? size_t((size + BankChecks::kBlockSize - 1) / BankChecks::kBlockSize) : 0;
}

} // namespace

BankChecks BankChecks::uniform(int prgSize, int chrSize, State state)
{
    BankChecks checks;
    checks.prg.assign(blocksOf(prgSize), state);
    checks.chr.assign(blocksOf(chrSize), state);
    return checks;
}

BankChecks BankChecks::fromAgreement(const std::vector<bool> &agreed, int prgSize, int chrSize)
{
    BankChecks checks = uniform(prgSize, chrSize, Unchecked);
    size_t at = 0;
    for (std::vector<State> *part : {&checks.prg, &checks.chr})
        for (State &state : *part) {
            state = at < agreed.size() && agreed[at] ? ReadsAgree : NeverAgreed;
            ++at;
        }
    return checks;
}
