#pragma once
// The user's learned table, as the window shows and forgets it.
#include "ui/learnedcartridges.h"

class CartridgeCatalogue;

class CatalogueLearned : public LearnedCartridges
{
  public:
    explicit CatalogueLearned(const CartridgeCatalogue &catalogue) : catalogue(catalogue) {}

    std::vector<LearnedEntry> entries() const override;
    int forget(uint32_t fingerprint, QString &reason) override;
    int forgetAll(QString &reason) override;

  private:
    const CartridgeCatalogue &catalogue;
};
