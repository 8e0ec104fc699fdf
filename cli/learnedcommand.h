#pragma once
// keshdump learned: the learned cartridges, one a line, and forgetting them.
#include <QCoreApplication>

class CartridgeCatalogue;
class TerminalOutput;
struct CliRequest;

class LearnedCommand
{
    Q_DECLARE_TR_FUNCTIONS(LearnedCommand)

  public:
    // The exit status: a fingerprint no record has, or a table that cannot be written, fails.
    static int run(const CliRequest &request, TerminalOutput &output, const CartridgeCatalogue &catalogue);
};
