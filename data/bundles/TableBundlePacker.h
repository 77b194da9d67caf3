#pragma once

#include <string>
#include <vector>

// Packs table sources (<Table>.json files) into table bundles, one ".manifest" text beside each and the
// platform manifest bundle, as the game installs them.
class TableBundlePacker {
  public:
    struct BundleLayout {
        std::string name;
        std::vector<std::string> tables;
        std::vector<std::string> dependencies;
    };

    // The game's bundles.
    static const std::vector<BundleLayout>& DefaultLayout();

    // Reads "<sourceFolder>/<table>.json" for every table of the layout and writes the bundles, their
    // manifests and the platform manifest `platform` into outFolder. False (logged) on the first missing
    // source, invalid JSON, bad name or failed write.
    static bool Pack(const std::string& sourceFolder, const std::vector<BundleLayout>& layout,
                     const std::string& outFolder, const std::string& platform = "Android");
};
