# Sources of the module frame; public headers are installed flat.
