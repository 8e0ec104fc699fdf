#pragma once
// keshdump's exit statuses.
enum ExitStatus { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };
