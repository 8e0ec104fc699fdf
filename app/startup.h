#pragma once
// What the window shows of its build.
#include <QString>

// The build date as "Oct 10 2020"; days below 10 have no leading blank or zero ("Oct 9 2020").
QString buildDate();
