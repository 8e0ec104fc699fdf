#pragma once
// What one script pass needs of the worker, and what it hands back, as the
// payloads of the Job and Done frames: the sizes, cursors and buffer the
// natives work on, and the settings of the parent that bound the pass.
#include "scripting/operationkind.h"

#include <QByteArray>
#include <QString>

class ScriptPass;

class ScriptJob
{
  public:
    // The worker's fields for a pass of kind, with the settings of this process.
    static QByteArray encode(const ScriptPass &worker, OperationKind kind);
    // Fills worker from a Job payload, applies the settings it carries and
    // gives the pass's kind and the worker's catalogue; false when the
    // payload is malformed.
    static bool decode(const QByteArray &payload, ScriptPass &worker, OperationKind &kind,
                       QString &catalogue);

    // The result of a pass and the fields it may have changed.
    static QByteArray encodeResult(const ScriptPass &worker, bool succeeded);
    // Applies a Done payload to worker; false when it is malformed.
    static bool decodeResult(const QByteArray &payload, ScriptPass &worker, bool &succeeded);
};
