// The source that makes the shared precompiled header.
