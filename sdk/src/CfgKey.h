// The two fixed pieces around the SDK version whose MD5 hex is the cfg.dat
// key. scripts/make-cfg.sh reads them from this file; changing them makes
// every cfg.dat already shipped unreadable.
#pragma once

constexpr char kCfgKeyHead[] = "VLM";
constexpr char kCfgKeyTail[] = "s3@K9";
