#pragma once
// The download root of the bundles: a build setting naming a folder of the app's file store, reached over TLS and
// ending in "/". The default is the local server's bundle folder on its standard secure port; a start-up that
// talks to another store (or a local server on a free port) sets it before the bundle manager starts.
// TrustedCaPem is the authority the bundle downloads trust (PEM), empty for the system's store. Main thread only.

#include <string>

class URLSetting {
public:
    static inline std::string DownloadRoot = "https://127.0.0.1:8442/files/";
    static inline std::string TrustedCaPem;
};
