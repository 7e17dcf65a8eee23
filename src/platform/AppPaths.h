#pragma once
// Where the application keeps its files: the data folder (defaults, caches) and its Documents folder.

#include <QString>

class AppPaths
{
public:
    static QString dataDir();
    static QString documentsDir();
    // Tests point every file of the run at a temporary folder.
    static void setDataDir(const QString& path);
};
