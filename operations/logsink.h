#pragma once
// Where a procedure that runs on the caller's thread writes its log entries.
#include <QString>

#include <functional>

using LogSink = std::function<void(const QString &)>;

// The rich-text entry that closes the block of one finished operation.
inline const QString logSeparator = QStringLiteral("<hr><br>");
