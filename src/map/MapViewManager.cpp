/*
 * Falls back to the process's shared map on each call, so a replaced shared instance is picked up.
 */
#include "map/MapViewManager.h"

#include "map/ZVBaiduMapView.h"
#include "platform/ProcessWide.h"

ZVBaiduMapView* MapViewManager::manager() const
{
    return m_manager ? m_manager : ZVBaiduMapView::sharedInstance();
}

MapViewManager* MapViewManager::sharedInstance()
{
    static ProcessWide<MapViewManager> instance([] { return new MapViewManager; });
    return instance.get();
}
