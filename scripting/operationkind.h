#pragma once

// A fixed underlying type keeps any stored value well defined, so that an
// unknown one is reported rather than undefined.
enum OperationKind : int { DumpRom = 0, FlashRom = 1, ReadSave = 2, WriteSave = 3 };

enum MirType { Vertical = 0, Horizontal = 1, Auto = 3, FourScreen = 4 };
