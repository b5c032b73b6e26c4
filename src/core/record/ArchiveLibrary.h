#pragma once

#include <QString>
#include <functional>

// The name of the archive library, as the start-up message names it.
QString archiveLibraryName();
// True when the linked archive library can read and write deflated ZIP members.
bool archiveLibraryWorks();

// The start-up check of the archive library. Replaceable so that a test can make it fail.
std::function<bool()>& archiveLibraryCheck();

// The missing-library message shown at start.
QString missingLibraryMessage();
