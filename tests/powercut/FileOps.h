#pragma once

// The operations the file recorder writes, shared by the recorder and the test that replays them.
enum {
    kOpOpen = 1,  // offset holds the open flags
    kOpClose,
    kOpWrite,  // at offset; data holds the bytes written
    kOpSync,
    kOpTruncate,  // to offset
    kOpRename,
    kOpLink,
    kOpUnlink,
    kOpMkdir,
};
