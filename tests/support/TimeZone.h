#pragma once

// Sets the process's time zone (TZ) for a scope, so local-time texts of a fixed clock are known.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vpe::test {

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* a_zone)
    {
        if (const char* previous = std::getenv("TZ")) {
            previous_ = previous;
        }
        ::setenv("TZ", a_zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

} // namespace vpe::test
