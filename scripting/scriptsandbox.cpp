#include "scripting/scriptsandbox.h"

#include <QCoreApplication>

#include <squirrel.h>

#include <cstdlib>

namespace
{

thread_local ScriptSandbox *active = nullptr;

} // namespace

ScriptSandbox::ScriptSandbox() : previous(active)
{
    active = this;
}

ScriptSandbox::~ScriptSandbox()
{
    for (const auto &block : blocks)
        std::free(block.first);
    active = previous;
}

ScriptSandbox *ScriptSandbox::current()
{
    return active;
}

void *ScriptSandbox::allocate(size_t size)
{
    if (size > kMemoryLimit - used)
        throw ScriptStopped{ScriptStopped::Reason::OutOfMemory};
    void *block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw ScriptStopped{ScriptStopped::Reason::OutOfMemory};
    blocks.emplace(block, size);
    used += size;
    return block;
}

void *ScriptSandbox::reallocate(void *block, size_t size)
{
    const auto found = blocks.find(block);
    const size_t old = found == blocks.end() ? 0 : found->second;
    if (size > old && size - old > kMemoryLimit - used)
        throw ScriptStopped{ScriptStopped::Reason::OutOfMemory};
    void *moved = std::realloc(block, size == 0 ? 1 : size);
    if (!moved)
        throw ScriptStopped{ScriptStopped::Reason::OutOfMemory};
    if (found != blocks.end())
        blocks.erase(found);
    blocks.emplace(moved, size);
    used = used - old + size;
    return moved;
}

bool ScriptSandbox::release(void *block)
{
    const auto found = blocks.find(block);
    if (found == blocks.end())
        return false;
    used -= found->second;
    blocks.erase(found);
    std::free(block);
    return true;
}

QString stoppedMessage(ScriptStopped::Reason reason)
{
    switch (reason) {
    case ScriptStopped::Reason::Cancelled:
        return QCoreApplication::translate("FamicomThread", "Cancelled by the user.");
    case ScriptStopped::Reason::OutOfMemory:
        return QCoreApplication::translate(
                   "FamicomThread", "The mapper script was stopped: it used more than %1 MiB of memory.")
            .arg(ScriptSandbox::kMemoryLimit >> 20);
    case ScriptStopped::Reason::TooDeep:
        return QCoreApplication::translate(
                   "FamicomThread", "The mapper script was stopped: its calls nested more than %1 deep.")
            .arg(ScriptSandbox::kCallDepthLimit);
    case ScriptStopped::Reason::DeviceGone:
        return QCoreApplication::translate("FamicomThread",
                                           "The dumper stopped answering. Check its cable and try again.");
    }
    return QString();
}

// The engine's allocator, replaced so that an engine inside a sandbox
// allocates from it; the engine's library calls these through the dynamic
// linker, so the program's definitions take their place.
void *sq_vm_malloc(SQUnsignedInteger size)
{
    if (ScriptSandbox *sandbox = ScriptSandbox::current())
        return sandbox->allocate(size_t(size));
    return std::malloc(size_t(size));
}

void *sq_vm_realloc(void *block, SQUnsignedInteger, SQUnsignedInteger size)
{
    if (ScriptSandbox *sandbox = ScriptSandbox::current())
        return sandbox->reallocate(block, size_t(size));
    return std::realloc(block, size_t(size));
}

void sq_vm_free(void *block, SQUnsignedInteger)
{
    ScriptSandbox *sandbox = ScriptSandbox::current();
    if (!sandbox || !sandbox->release(block))
        std::free(block);
}
