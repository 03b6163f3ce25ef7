#pragma once
// Whether this build runs under AddressSanitizer: its resident memory then holds the freed
// blocks of its quarantine and what its allocator keeps, so it says nothing about leaks.

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
