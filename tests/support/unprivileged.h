#pragma once
// Permission tests as an ordinary user would meet them. Run as root (as on a
// build machine), the calling thread checks file access as the user nobody
// while an instance lives; run as anyone else, nothing changes.
namespace testing_support {

class Unprivileged {
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

private:
    bool m_switched = false;
};

} // namespace testing_support
