#pragma once

namespace ZandorTools::PivraManager {

// Lists this module's start-up classes for the toolkit's start-up scan: the auto-initialised
// playtime clock Analyticss::AnalyticsTime. The app calls it after
// Core::Startup::InstallStartupScans() and before Application::Boot(). Safe to call again.
void RegisterStartupTypes();

}  // namespace ZandorTools::PivraManager
