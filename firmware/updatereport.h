#pragma once
// What the firmware page writes around a run of the updater, free of widgets
// so that every front end reports an update alike.
#include <QString>

// The line written as an update starts.
QString updateStartEntry();

// The verdict for the updater's result: 1 success, 0 failure, empty for any other value.
QString updateVerdict(int err);
