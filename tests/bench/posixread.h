#pragma once

/** Opens, reads and closes every "*.tcn" file of the folder with the system's calls alone: the least a scan
    must do. Returns the bytes read. */
long long readMessageFiles(const char* folder);
