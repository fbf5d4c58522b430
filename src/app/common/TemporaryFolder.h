#pragma once
#include <string>

namespace app {

// A fresh folder of this run's own under the temporary folder (TMPDIR, else /tmp), named
// `prefix`-XXXXXX. Throws when none can be made.
std::string MakeTemporaryFolder(const std::string& prefix);

}  // namespace app
