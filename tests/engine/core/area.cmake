# Beyond its own folder, this area uses:
test_uses(test_engine_core engine_templates)
