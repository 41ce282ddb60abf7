# The folders of src/platform, lowest first: the one place their order is written.
# Each folder builds the library tk_platform_<folder>, which links only the library of the
# folder before it, and the platform_layers test fails when a file includes a header of a
# folder that comes later in this list (header-only uses never show as link errors).
# docs/architecture.md says what each folder is for.
set(TK_PLATFORM_LAYERS base runtime routines objects data physics ui animation graphics tweens engine)
