#pragma once
// The least the operating system must do for a dump's recorded traffic: each
// command written as its own created-or-truncated file, written and synced;
// each read one uncached pread on a descriptor opened once. What a dump takes
// beyond this is what the program adds.
#include "bench/recordingplatform.h"

#include <QString>

// Replays transfers on the files of the drive mounted at mountPoint; false
// when a file cannot be opened or a transfer fails.
bool replayBare(const std::vector<ChannelTransfer> &transfers, const QString &mountPoint);
