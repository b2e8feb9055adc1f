#pragma once

/** Windows sets no limit on the size of a process's files: the tests of a full disk do not run there. */
class FileSizeLimit final
{
public:
    static constexpr bool available = false;

    explicit FileSizeLimit(long long) {}
};
