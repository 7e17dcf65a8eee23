#pragma once
// Where the application keeps its files: the data folder (defaults, caches) and its Documents folder.

#include <QString>

class AppPaths
{
public:
    static QString dataDir();
    static QString documentsDir();
    // Makes path a file only its owner may read or write: created so when missing (nothing else can
    // open it in between), narrowed when an older run left it open to others.
    static bool makePrivateFile(const QString& path);
    // Tests point every file of the run at a temporary folder.
    static void setDataDir(const QString& path);
};
