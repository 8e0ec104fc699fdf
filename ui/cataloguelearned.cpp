#include "ui/cataloguelearned.h"

#include "cartdb/cartridgecatalogue.h"

std::vector<LearnedEntry> CatalogueLearned::entries() const
{
    std::vector<LearnedEntry> entries;
    for (const LearnedRecord &learned : catalogue.learnedRecords()) {
        const RomRecord &r = learned.record;
        entries.push_back({r.keyCrc, int(r.mapper), int(r.prgSize), int(r.chrSize), r.title});
    }
    return entries;
}

int CatalogueLearned::forget(uint32_t fingerprint, QString &reason)
{
    return catalogue.forget(fingerprint, reason);
}

int CatalogueLearned::forgetAll(QString &reason)
{
    return catalogue.forgetAll(reason);
}
