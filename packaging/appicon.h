#pragma once
// The program's icon in all its sizes, compiled in as a resource.
#include <QIcon>

QIcon applicationIcon();
