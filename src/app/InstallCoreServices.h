#pragma once

namespace dv {

class TRegData;

// Connects the core to the settings (user name and e-mail of new records)
// and to the character conversion (traditional display names), and installs
// the program's opening classifier. Called once at start-up, after the
// application object exists.
void installCoreServices(TRegData& settings);
void installCoreServices();

} // namespace dv
