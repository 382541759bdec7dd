# Beyond its own folder, this area uses:
test_uses(test_engine_ui engine_templates)
