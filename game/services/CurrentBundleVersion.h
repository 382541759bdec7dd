#pragma once
#include <string>

class CurrentBundleVersion {
public:
    // The app's version text as the engine reports it.
    static std::string version();
    // The version with its dots removed, read as a decimal integer: 1.2.3 gives 123,
    // 1.0.12 gives 1012. A version that is not digits and dots logs an error and gives 0.
    static int bunldeVersionCode();
    static int VersionCodeOf(const std::string& version);
};
