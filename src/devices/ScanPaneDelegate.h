#pragma once
// What the QR scanner tells its opener; both calls are optional.

#include <QString>

class ScanPaneViewController;

class ScanPaneDelegate
{
public:
    virtual ~ScanPaneDelegate() = default;
    virtual void readerDidScanResult(ScanPaneViewController*, const QString&) {}
    virtual void readerDidCancel(ScanPaneViewController*) {}
};
