#include "scripting/scriptpass.h"

ScriptPass::~ScriptPass() = default;
