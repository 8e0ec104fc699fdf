#pragma once

enum OperationKind { DumpRom = 0, FlashRom = 1, ReadSave = 2, WriteSave = 3 };

enum MirType { Vertical = 0, Horizontal = 1, Auto = 3, FourScreen = 4 };
